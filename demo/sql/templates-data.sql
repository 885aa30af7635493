-- Notices sent when the carry-forward job has run (occasion 6).
INSERT INTO TMCMC (MC001, MC002, MC003, MC004, MC005, MC006) VALUES
    ('N1', 'ZORB71A', '损益结转完成通知', 'ADMIN', 'ZORB71', 'Y'),
    ('N1', 'ZORB71B', '损益结转备用通知', 'ADMIN', 'zorb71', 'Y'),
    ('N1', 'ZORR10A', '科目余额表通知', 'ADMIN', 'ZORR10', 'Y');

INSERT INTO TMCMD (MD001, MD002, MD003, MD004, MD005, MD006, MD007) VALUES
    ('N1', 'ZORB71A', 1, '6', '完成通知', 'MSG',
     '<MD007><Receiver Kind="Users" Count="2"><R1 ID="KM01" Name="张会计" Type="1" Msg="YNN"/><R2 ID="KM02" Name="李出纳" Type="1" Msg="YNN"/></Receiver><Title Value="损益结转已完成"/></MD007>||[**********] 损益结转已处理完毕，请检查生成的凭证。 ||ZORB71'),
    ('N1', 'ZORB71A', 2, '5', '开始通知', 'MSG',
     '<MD007><Receiver><R1 ID="KM01" Name="张会计" Type="1" Msg="YNN"/></Receiver><Title Value="损益结转已开始"/></MD007>||损益结转已开始||ZORB71'),
    ('N1', 'ZORB71B', 1, '6', '空白通知', 'MSG', '   '),
    ('N1', 'ZORR10A', 1, '6', '完成通知', 'MSG',
     '<MD007><Receiver><R1 ID="ADMIN" Name="" Type="1" Msg="YNN"/></Receiver><Title Value="余额表已生成"/></MD007>||余额表已生成||ZORR10');
